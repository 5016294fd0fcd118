// Captures the frame's message boxes instead of showing them.
#pragma once

#include <string>
#include <vector>

#include "desktop/app/message_box.h"

namespace trumbel::testing_support {

// While a BoxCapture lives, its lambda stands in as the message box function, storing each call as
// a CapturedBox in call order and answering OK.
struct CapturedBox {
    std::string text;
    std::string caption;
    unsigned style;
};

class BoxCapture {
  public:
    BoxCapture()
        : previous_(SetMessageBoxFunction(
              [this](const std::string& text, const std::string& caption, unsigned style) {
                  boxes.push_back({text, caption, style});
                  return kOkButton;
              })) {}
    ~BoxCapture() { SetMessageBoxFunction(previous_); }
    BoxCapture(const BoxCapture&) = delete;
    BoxCapture& operator=(const BoxCapture&) = delete;

    // Declared before previous_, so the vector is already built when the constructor's initialiser
    // installs the lambda that fills it.
    std::vector<CapturedBox> boxes;

  private:
    MessageBoxFunction previous_;
};

} // namespace trumbel::testing_support
