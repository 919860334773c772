// What the game rules need of the window's controls. The window implements
// these with real widgets; the tests implement them with plain objects, so the
// rules run without a display.
#pragma once

#include <cstdint>
#include <string>

namespace cantrello {

// The toolkit reads true as -1 and false as 0.
using VbBool = std::int16_t;
inline constexpr VbBool vbTrue = -1;
inline constexpr VbBool vbFalse = 0;
constexpr VbBool toVb(bool b) { return b ? vbTrue : vbFalse; }

// A hidden holder of one animation frame; the game only hands it on.
class ImageHolder {
public:
    virtual ~ImageHolder() = default;
};

class PictureBox {
public:
    virtual ~PictureBox() = default;
    virtual float left() const = 0; // twips
    virtual void setLeft(float twips) = 0;
    virtual void setTop(float twips) = 0;
    virtual void setHeight(float twips) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setPicture(const ImageHolder& holder) = 0;
};

class TextBox {
public:
    virtual ~TextBox() = default;
    virtual void setText(const std::string& text) = 0;
    virtual void setVisible(bool visible) = 0;
};

class Timer {
public:
    virtual ~Timer() = default;
    virtual void setInterval(int milliseconds) = 0;
    virtual VbBool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

// Option buttons on one window form a group: selecting one clears the others.
class OptionButton {
public:
    virtual ~OptionButton() = default;
    virtual VbBool value() const = 0;
    virtual void setValue(bool selected) = 0;
};

class MenuItem {
public:
    virtual ~MenuItem() = default;
    virtual VbBool checked() const = 0;
    virtual void setChecked(bool checked) = 0;
};

// The window itself and the platform services reached through it.
class Form {
public:
    virtual ~Form() = default;
    virtual float scaleWidth() const = 0;              // live client width in twips
    virtual void msgBox(const std::string& text) = 0;  // modal, returns when dismissed
    virtual void playWav(const std::string& path) = 0; // asynchronous, never fails loudly
    virtual std::string appPath() const = 0;           // folder of the executable
};

} // namespace cantrello
