#pragma once

#include <string>
#include <string_view>

// The notices of the operations on one session (archive, rename, duplicate, open), in the UI
// language.
namespace kestrov_ide::workspace::sessions {

// "Archived session “{title}”."
std::string archived_session_notice(std::string_view title);
// "Renamed session to “{title}”."
std::string renamed_session_notice(std::string_view title);
// "Duplicated session."
std::string duplicated_session_notice();
// Why a session's thread did not load: another window writes to it, or the error in the
// words the user can act on.
std::string session_load_failed_notice(std::string_view error);

}  // namespace kestrov_ide::workspace::sessions
