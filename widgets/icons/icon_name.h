#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace widgets {

// The library's icons, one byte each. The numbers are stable: callers store and pass them.
enum class IconName : std::uint8_t {
  ALargeSmall = 0,
  ArrowDown,
  ArrowLeft,
  ArrowRight,
  ArrowUp,
  Asterisk,
  Ban,
  Battery,
  BatteryCharging,
  BatteryFull,
  BatteryLow,
  BatteryMedium,
  BatteryWarning,
  Bell,
  BookOpen,
  Bot,
  Building2,
  Calendar,
  CaseSensitive,
  ChartPie,
  Check,
  ChevronDown,
  ChevronLeft,
  ChevronRight,
  ChevronUp,
  ChevronsUpDown,
  CircleAlert,
  CircleCheck,
  CircleUser,
  CircleX,
  Close,
  Copy,
  Cpu,
  Dash,
  Delete,
  Ellipsis,
  EllipsisVertical,
  ExternalLink,
  Eye,
  EyeOff,
  File,
  FileText,
  Folder,
  FolderClosed,
  FolderOpen,
  Frame,
  GalleryVerticalEnd,
  Github,
  Globe,
  HardDrive,
  Heart,
  HeartOff,
  Inbox,
  Info,
  Inspector,
  LayoutDashboard,
  Loader,
  LoaderCircle,
  Map,
  Maximize,
  MemoryStick,
  Menu,
  Mic,
  Minimize,
  Minus,
  Moon,
  Network,
  Palette,
  PanelBottom,
  PanelBottomOpen,
  PanelLeft,
  PanelLeftClose,
  PanelLeftOpen,
  PanelRight,
  PanelRightClose,
  PanelRightOpen,
  Pause,
  Play,
  Plus,
  Redo,
  Redo2,
  RefreshCw,
  Replace,
  ResizeCorner,
  RotateCw,
  Search,
  Settings,
  Settings2,
  SortAscending,
  SortDescending,
  Square,
  SquareTerminal,
  Star,
  StarFill,
  StarOff,
  Sun,
  ThumbsDown,
  ThumbsUp,
  TriangleAlert,
  Undo,
  Undo2,
  User,
  WindowClose,
  WindowMaximize,
  WindowMinimize,
  WindowRestore,
};

inline constexpr std::size_t ICON_COUNT = 106;

// The file name of each icon, by number, in byte order (so a name is found by bisection).
extern const std::array<std::string_view, ICON_COUNT> ICON_NAMES;

// "inbox" for `IconName::Inbox`; empty for a byte that names no icon.
std::string_view icon_name_text(IconName icon);
// The icon of a number; none past the last one.
std::optional<IconName> icon_from_number(std::uint8_t number);
// The icon of a file name ("loader-circle"); none for a name the library lacks.
std::optional<IconName> icon_from_name(std::string_view name);
// Where the icon's artwork is among the assets: "icons/inbox.svg".
std::string icon_asset_path(IconName icon);

}  // namespace widgets
