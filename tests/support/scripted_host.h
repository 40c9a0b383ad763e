#pragma once
// A host for the operations in tests: a prompt that records every text and
// answers from a script, a progress recorder that can press Cancel at an
// exact block, a send dialog answered by a function, and the protocol log
// recorded. Header-only, so that only tests that build the operations need
// them.

#include "ferrymate/link/log_sink.h"
#include "ferrymate/operations/operation_host.h"
#include "ferrymate/operations/progress_sink.h"
#include "ferrymate/operations/prompt_interface.h"
#include "ferrymate/operations/send_info.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pf::test {

class ScriptedPrompt final : public Prompt {
  public:
    void message(std::string_view text) override { messages.emplace_back(text); }
    bool confirm(std::string_view text) override { return answer(text); }
    bool askYesNo(std::string_view caption, std::string_view text) override {
        captions.emplace_back(caption);
        return answer(text);
    }
    void reportError(std::string_view text) override { errors.emplace_back(text); }

    std::vector<std::string> messages;  // shown messages, in order
    std::vector<std::string> questions; // asked questions, in order
    std::vector<std::string> captions;  // captions of the Yes/No questions
    std::vector<std::string> errors;    // general error reports
    std::deque<bool> answers;           // the next answers; then `otherwise`
    bool otherwise = false;

  private:
    bool answer(std::string_view text) {
        questions.emplace_back(text);
        if (answers.empty())
            return otherwise;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
};

// Records what a progress display would show, and presses Cancel when the
// bound transfer reaches `cancelAtBlock`.
class RecordingProgress final : public ProgressSink {
  public:
    void show() override { ++shows; }
    void startFile(std::string_view label, int maximum) override {
        labels.emplace_back(label);
        maxima.push_back(maximum);
    }
    void update(const TransferProgress& progress) override {
        last = progress;
        ++updates;
        if (cancelAtBlock && progress.blocks == *cancelAtBlock)
            cancel();
    }
    void close() override { ++closes; }

    std::vector<std::string> labels;
    std::vector<int> maxima;
    std::optional<TransferProgress> last;
    int updates = 0;
    int shows = 0;
    int closes = 0;
    std::optional<int> cancelAtBlock;
};

struct HostLogLine {
    std::string text;
    LogColour colour;
};

class ScriptedHost final : public OperationHost {
  public:
    ~ScriptedHost() override { SetLogSink({}); }

    void setWindowEnabled(bool enabled) override {
        windowEnabled = enabled;
        enabledChanges.push_back(enabled);
    }
    void designateLog() override {
        if (designateAction)
            designateAction();
        SetLogSink([this](std::string_view text, LogColour colour) {
            log.push_back({std::string(text), colour});
        });
    }
    CommandActivity* commandActivity() override { return activity; }
    void refreshPane(Pane pane) override {
        refreshes.push_back(pane);
        if (refreshAction)
            refreshAction(pane);
    }
    Prompt& prompt() override { return scriptedPrompt; }
    void connectionClosed() override { closedAtLogLine.push_back(log.size()); }
    void afterCommand() override { ++commandsEnded; }
    ProgressSink& fileProgress() override { return progress; }
    SendInfo& sendFields() override { return fields; }
    bool askSendInfo(SendInfo& shown) override {
        dialogs.push_back(shown);
        return sendDialog ? sendDialog(shown) : true;
    }

    // The log lines in black, in order.
    std::vector<std::string> markers() const {
        std::vector<std::string> found;
        for (const auto& line : log)
            if (line.colour == clLogMarker)
                found.push_back(line.text);
        return found;
    }

    ScriptedPrompt scriptedPrompt;
    // For each time the connection closed, how many log lines there were.
    std::vector<std::size_t> closedAtLogLine;
    int commandsEnded = 0; // frames that ended with the window enabled again
    RecordingProgress progress;
    SendInfo fields;
    std::function<bool(SendInfo&)> sendDialog; // empty: OK with the prefill
    std::vector<SendInfo> dialogs;             // the fields each dialog showed
    std::vector<HostLogLine> log;
    std::vector<Pane> refreshes;
    std::vector<bool> enabledChanges;
    bool windowEnabled = true;
    CommandActivity* activity = nullptr; // given to the frame when set
    // Run when the log is pointed and when a pane is refreshed: where a test
    // makes the host fail.
    std::function<void()> designateAction;
    std::function<void(Pane)> refreshAction;
};

} // namespace pf::test
