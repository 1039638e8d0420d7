// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>
#include <windows.h>

namespace tombwright::testing {

// A message box as it stood when it came up.
struct AnsweredBox {
    std::wstring title;
    std::wstring text;
    HWND owner = nullptr;
    bool showsIcon = false;
    std::vector<int> buttons; // the ids of the buttons it shows
    std::wstring noted;       // what the answerer's note said when the box came up
};

// Answers every message box that this thread shows while it lives: a WH_CBT hook sees the box
// come up, records it and presses its OK (or the given button), so MessageBoxW returns at once.
// Only one may live at a time on a thread.
class MessageBoxAnswerer {
public:
    // `note` runs as each box comes up, while the code that showed it is still waiting on it;
    // what it returns is kept with the box.
    explicit MessageBoxAnswerer(std::function<std::wstring()> note = {}, int answer = IDOK);
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    const std::vector<AnsweredBox>& boxes() const { return boxes_; }
    void clear() { boxes_.clear(); }

private:
    static LRESULT CALLBACK hookProcedure(int code, WPARAM wParam, LPARAM lParam);
    void answer(HWND box);

    HHOOK hook_ = nullptr;
    std::function<std::wstring()> note_;
    int answer_;
    std::vector<AnsweredBox> boxes_;
    std::vector<HWND> answered_;
};

} // namespace tombwright::testing
