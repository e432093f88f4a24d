// SPDX-License-Identifier: MIT
// Every box of the program passes this gate on its way to the screen. It
// counts them, so that after a command that showed one the focus can go
// back to the control the user used; and while a point-file run has its
// files open it holds them back, so that the run's closing box is read only
// once the output and the log are complete on disk.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "transformer/platform/prompts.h"

namespace tesserant::shell {

class GatedPrompts : public tesserant::platform::Prompts {
  public:
    explicit GatedPrompts(tesserant::platform::Prompts& screen) : screen_(screen) {}

    void showMessage(const std::string& text, tesserant::platform::MessageIcon icon) override;
    bool askYesNo(const std::string& question) override;
    std::optional<std::string> chooseOpenFile(
        const tesserant::platform::FileChoice& choice) override;
    std::optional<std::string> chooseSaveFile(
        const tesserant::platform::FileChoice& choice) override;
    void beginWait() override { screen_.beginWait(); }
    void endWait() override { screen_.endWait(); }

    // Boxes and questions shown so far.
    int shown() const { return shown_; }

    // From hold() on, boxes wait; showHeld() shows those that wait and goes
    // on holding; release() shows them and stops holding. A question is
    // never held: the boxes before it are shown first.
    void hold() { holding_ = true; }
    void showHeld();
    void release();

  private:
    tesserant::platform::Prompts& screen_;
    std::vector<std::pair<std::string, tesserant::platform::MessageIcon>> held_;
    bool holding_ = false;
    int shown_ = 0;
};

}  // namespace tesserant::shell
