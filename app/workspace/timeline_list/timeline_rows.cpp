#include "app/workspace/timeline_list/timeline_rows.h"

#include <algorithm>
#include <utility>

#include "app/workspace/timeline_list/list_helpers.h"
#include "app/workspace/timeline_list/row_key.h"

namespace kestrov_ide::workspace::timeline_list {

namespace {

using kestrov_ide_engine::api::ApprovalPayload;
using kestrov_ide_engine::conversation::ApprovalState;
using kestrov_ide_engine::conversation::EntryBody;
using Item = kestrov_ide_engine::timeline::TimelineItem;
using kestrov_ide_engine::timeline::ItemStatus;

const Item::Files* file_change(const TimelineEntry& entry) {
  const Item* item = entry.body.get_if<Item>();
  return item ? item->get_if<Item::Files>() : nullptr;
}

// Questions of the agent still waiting for the user: the step card shows them with the run.
bool is_waiting_questions(const TimelineEntry& entry) {
  const auto* approval = entry.body.get_if<EntryBody::Approval>();
  return approval && std::holds_alternative<ApprovalState::Pending>(approval->state.value) &&
         approval->request.payload.get_if<ApprovalPayload::Questions>() != nullptr;
}

// Whether `row` draws the entry at `index` (headers only name their turn).
bool draws_entry(const TimelineRow& row, std::size_t index) {
  switch (row.kind) {
    case RowKind::User:
    case RowKind::Entry:
      return row.entry == index;
    case RowKind::Run:
      return row.entry <= index && index <= row.end;
    case RowKind::Steps:
    case RowKind::Tools:
    case RowKind::Files:
    case RowKind::Next:
      return std::ranges::find(row.indices, index) != row.indices.end();
    case RowKind::Earlier:
    case RowKind::Meta:
    case RowKind::LiveMeta:
    case RowKind::Saved:
    case RowKind::Notes:
    case RowKind::Side:
    case RowKind::Working:
    case RowKind::Opening:
    case RowKind::Welcome:
      return false;
  }
  return false;
}

class RowBuilder {
 public:
  explicit RowBuilder(const RowInputs& inputs)
      : inputs_(inputs), entries_(inputs.timeline->entries()) {}

  BuiltRows build() {
    const std::size_t count = entries_.size();
    const std::size_t hidden = count > inputs_.window ? count - inputs_.window : 0;
    if (hidden > 0)
      add({.kind = RowKind::Earlier,
           .hidden = hidden,
           .shown = std::min(hidden, TIMELINE_WINDOW_STEP)},
          RowKey("earlier").integer(hidden).hash());
    for (std::size_t i = count; i-- > 0;)
      if (is_user_message(entries_[i])) {
        built_.last_user_message = i;
        break;
      }
    for (std::size_t i = hidden; i < count;) {
      if (is_user_message(entries_[i])) {
        add({.kind = RowKind::User, .entry = i}, RowKey("user").text(entries_[i].key).hash());
        ++i;
        continue;
      }
      std::size_t end = i + 1;
      while (end < count && !is_user_message(entries_[end])) ++end;
      add_turn(i, end);
      i = end;
    }
    add_tail_rows();
    if (count > 0) {
      const auto draws_last = [&](const TimelineRow& row) { return draws_entry(row, count - 1); };
      if (const auto row = std::ranges::find_if(built_.rows, draws_last); row != built_.rows.end())
        built_.last_entry_row = static_cast<std::size_t>(row - built_.rows.begin());
    }
    return std::move(built_);
  }

 private:
  void add(TimelineRow row, std::uint64_t key) {
    built_.rows.push_back(std::move(row));
    built_.keys.push_back(key);
  }

  void add_turn(std::size_t first, std::size_t end) {
    const std::span<const TimelineEntry> turn(entries_.data() + first, end - first);
    add({.kind = RowKind::Meta, .entry = first, .end = end},
        RowKey("meta").text(entries_[first].key).hash());

    std::vector<std::size_t> order = display_order(turn);
    for (std::size_t& position : order) position += first;
    std::vector<const TimelineEntry*> ordered;
    ordered.reserve(order.size());
    for (std::size_t index : order) ordered.push_back(&entries_[index]);
    const bool has_files = inputs_.has_changed_files && inputs_.has_changed_files(order);

    const bool step_mode = !inputs_.chat_ai;
    std::optional<std::size_t> pending_request;
    std::optional<std::size_t> last_work;
    if (step_mode) {
      for (std::size_t i = end; i-- > first;)
        if (is_waiting_questions(entries_[i])) {
          pending_request = i;
          break;
        }
      for (std::size_t p = order.size(); p-- > 0;)
        if (is_work_entry(*ordered[p])) {
          last_work = p;
          break;
        }
    }

    bool inline_file_change = false;
    for (std::size_t p = 0; p < order.size();) {
      const TimelineEntry& entry = *ordered[p];
      if (step_mode && is_work_entry(entry)) {
        std::vector<std::size_t> included;
        std::size_t last_included = p;
        std::uint64_t digest = 0;
        for (std::size_t q = p; q < order.size(); ++q) {
          if (is_settled_reasoning(*ordered[q])) continue;
          if (!is_work_entry(*ordered[q])) break;
          included.push_back(order[q]);
          last_included = q;
          digest = digest * 31 + (ordered[q]->settled ? 1 : 0);
          const auto* files = file_change(*ordered[q]);
          if (files && files->status != ItemStatus::Declined) inline_file_change = true;
        }
        const bool shows_request =
            pending_request && last_work && *last_work >= p && *last_work <= last_included;
        const std::uint64_t key = RowKey("steps")
                                      .text(entry.key)
                                      .integer(included.size())
                                      .integer(digest)
                                      .integer(shows_request ? 1 : 0)
                                      .hash();
        add({.kind = RowKind::Steps,
             .entry = shows_request ? *pending_request : 0,
             .shows_request = shows_request,
             .indices = std::move(included)},
            key);
        p = last_included + 1;
        continue;
      }
      if (const ToolRun run = tool_run_extent(ordered, p); run.is_run) {
        std::vector<std::size_t> indices(order.begin() + static_cast<std::ptrdiff_t>(p),
                                         order.begin() + static_cast<std::ptrdiff_t>(run.last) + 1);
        const std::uint64_t key =
            RowKey("tools").text(entry.key).integer(indices.size() - 1).hash();
        add({.kind = RowKind::Tools, .indices = std::move(indices)}, key);
        p = run.last + 1;
        continue;
      }
      if (is_command(entry)) {
        if (const std::optional<std::size_t> last = command_run_end(order, p, end)) {
          const std::size_t start = order[p];
          add({.kind = RowKind::Run, .entry = start, .end = *last},
              RowKey("run").text(entry.key).integer(*last - start).hash());
          p += *last - start + 1;
          continue;
        }
      }
      if (!is_hidden(entry, has_files))
        add({.kind = RowKind::Entry, .entry = order[p]}, RowKey("entry").text(entry.key).hash());
      ++p;
    }

    if (has_files && !inline_file_change)
      add({.kind = RowKind::Files, .indices = order},
          RowKey("files").text(entries_[first].key).integer(end - first).hash());

    std::vector<std::string> saved = created_documents(ordered);
    if (!saved.empty()) {
      RowKey key("saved");
      key.text(entries_[first].key).integer(saved.size());
      for (const std::string& file : saved) key.text(file);
      add({.kind = RowKind::Saved, .files = std::move(saved)}, key.hash());
    }

    if (inputs_.session_key && inputs_.note_count) {
      const auto named =
          std::ranges::find_if(turn, [](const TimelineEntry& e) { return e.turn_id.has_value(); });
      if (named != turn.end()) {
        const std::size_t notes = inputs_.note_count(*named->turn_id);
        if (notes > 0)
          add({.kind = RowKind::Notes, .turn_id = *named->turn_id},
              RowKey("notes").text(*named->turn_id).integer(notes).hash());
      }
    }
  }

  // The last command of a run of two or more that starts at display position `p`, when the
  // display order keeps the run's entries together and in timeline order.
  std::optional<std::size_t> command_run_end(std::span<const std::size_t> order, std::size_t p,
                                             std::size_t end) const {
    const std::size_t start = order[p];
    std::size_t last = start;
    std::size_t commands = 1;
    for (std::size_t i = start + 1; i < end; ++i) {
      if (is_command(entries_[i])) {
        last = i;
        ++commands;
      } else if (!is_settled_reasoning(entries_[i])) {
        break;
      }
    }
    if (commands < 2 || p + (last - start) >= order.size()) return std::nullopt;
    for (std::size_t k = 0; k <= last - start; ++k)
      if (order[p + k] != start + k) return std::nullopt;
    return last;
  }

  bool is_hidden(const TimelineEntry& entry, bool has_files) const {
    if (const auto* files = file_change(entry);
        files && has_files && files->changes.size() >= 2 && files->status != ItemStatus::Declined)
      return true;
    return is_blank_answer(entry, inputs_.timeline->reply_details());
  }

  void add_tail_rows() {
    if (!inputs_.side_signature.empty())
      add({.kind = RowKind::Side}, RowKey("side").text(inputs_.side_signature).hash());
    const std::optional<std::string>& running = inputs_.timeline->running_turn();
    if (!running) return;
    if (entries_.empty() || is_user_message(entries_.back()))
      add({.kind = RowKind::LiveMeta}, RowKey("live-meta").optional_text(running).hash());
    add({.kind = RowKind::Working}, RowKey("working").hash());
  }

  const RowInputs& inputs_;
  const std::vector<TimelineEntry>& entries_;
  BuiltRows built_;
};

}  // namespace

BuiltRows build_timeline_rows(const RowInputs& inputs) {
  if (!inputs.session_key || !inputs.timeline) {
    const bool opening = inputs.session_key && inputs.opening;
    BuiltRows built;
    built.rows.push_back({.kind = opening ? RowKind::Opening : RowKind::Welcome});
    built.keys.push_back(RowKey(opening ? "opening" : "welcome").hash());
    return built;
  }
  return RowBuilder(inputs).build();
}

std::vector<std::pair<std::size_t, std::size_t>> user_row_pairs(std::span<const TimelineRow> rows) {
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t row = 0; row < rows.size(); ++row)
    if (rows[row].kind == RowKind::User) pairs.emplace_back(row, rows[row].entry);
  return pairs;
}

}  // namespace kestrov_ide::workspace::timeline_list
