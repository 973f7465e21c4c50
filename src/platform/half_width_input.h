#pragma once

#include <QValidator>

namespace platform {

// Lets a text box take a number typed through a Japanese input method. Such a method writes the
// digits, the point and the blank in their full-width forms (１．５, or a leading 　), which the
// number-reading rule does not read; this turns just those characters into their half-width forms
// as they arrive, whether typed, committed by the input method, pasted or dropped. Every other
// character stays as it was typed.
class HalfWidthInput : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    // Each character replaced keeps its place, so the cursor stays where it was. A text box
    // starts its undo history afresh when its validator rewrites the text, so an edit that had
    // characters turned cannot be undone.
    State validate(QString& input, int& pos) const override;
};

}  // namespace platform
