#pragma once
// The dialogs of the walk, answered as the user answers them: each step says
// which dialogs it expects, of what kind and with what answer; a dialog of
// another kind, or one that nobody expected, is answered with Cancel and
// remembered, so the step that met it can say so.
#include <deque>
#include <string>
#include <vector>

#include "dialogs/dialog_host.h"

namespace road {

class Answers : public rt::dialogs::DialogHost {
public:
    using Kind = rt::dialogs::DialogKind;

    // The next dialog is of `kind` and is answered with `answer`.
    void expect(Kind kind, rt::dialogs::DialogAnswer answer)
    {
        expected_.push_back({kind, std::move(answer)});
    }
    // The next dialog is a message box; the user presses its first button.
    void expectMessage() { expect(Kind::MessageBox, rt::dialogs::DialogAnswer::pressed(1)); }

    rt::dialogs::DialogAnswer show(const rt::dialogs::DialogRequest& request) override
    {
        shown_.push_back(request);
        if (expected_.empty()) {
            surprises_.push_back(describe(request) + " (none expected)");
            return rt::dialogs::DialogAnswer::cancelled();
        }
        Expected next = std::move(expected_.front());
        expected_.pop_front();
        if (next.kind != request.kind) {
            surprises_.push_back(describe(request) + " (another kind expected)");
            return rt::dialogs::DialogAnswer::cancelled();
        }
        return next.answer;
    }

    // What went wrong since the last call: dialogs that came unasked and
    // answers that no dialog took. Clears both.
    std::vector<std::string> takeProblems()
    {
        std::vector<std::string> out = std::move(surprises_);
        surprises_.clear();
        for (const Expected& e : expected_)
            out.push_back("an expected dialog of kind " + std::to_string(int(e.kind)) + " never came");
        expected_.clear();
        return out;
    }

    // Every dialog shown so far, in order.
    const std::vector<rt::dialogs::DialogRequest>& shown() const { return shown_; }
    const rt::dialogs::DialogRequest* last() const { return shown_.empty() ? nullptr : &shown_.back(); }

private:
    struct Expected {
        Kind kind;
        rt::dialogs::DialogAnswer answer;
    };
    static std::string describe(const rt::dialogs::DialogRequest& r)
    {
        return "dialog of kind " + std::to_string(int(r.kind)) + " \"" + r.title + "\"" +
               (r.text.empty() ? "" : ": " + r.text);
    }

    std::deque<Expected> expected_;
    std::vector<rt::dialogs::DialogRequest> shown_;
    std::vector<std::string> surprises_;
};

} // namespace road
