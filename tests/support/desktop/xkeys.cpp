// SPDX-License-Identifier: GPL-3.0-or-later
// xkeys [--delay <ms>] <key>...: types each key on the X server of DISPLAY as
// a keyboard does, through the XTEST extension. A key is a keysym name
// ("F1", "KP_Add", "space"), with modifiers before it joined by "+"
// ("alt+g", "ctrl+Home", "shift+Tab"); the modifiers pressed are exactly
// those named, plus Shift where the keysym lies on its key's shifted level.
//
// Why not xdotool: it presses every modifier that some entry of the key's
// XKB type maps to the keysym's level, and xkeyboard-config 2.48 (Debian
// testing) gives the types of the function keys and the keypad an entry
// mapping Alt to the first level, so "xdotool key F1" types Alt+F1 there,
// which no application takes for F1.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <thread>
#include <vector>

namespace {

KeySym modifierKeysym(const std::string& name)
{
    const char* n = name.c_str();
    if (!strcasecmp(n, "alt"))
        return XK_Alt_L;
    if (!strcasecmp(n, "ctrl") || !strcasecmp(n, "control"))
        return XK_Control_L;
    if (!strcasecmp(n, "shift"))
        return XK_Shift_L;
    if (!strcasecmp(n, "super"))
        return XK_Super_L;
    return NoSymbol;
}

// The key codes to hold, in order, and the key to press with them; false
// when a name is unknown or no key of this keyboard makes it.
bool resolve(Display* display, const std::string& combination, std::vector<KeyCode>* held,
             KeyCode* key)
{
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        // a lone "+" (the keysym "plus" spelt as itself) is a key, not a joint
        const std::size_t joint = combination.find('+', start + 1);
        parts.push_back(combination.substr(start, joint - start));
        if (joint == std::string::npos)
            break;
        start = joint + 1;
    }
    const std::string last = parts.back();
    parts.pop_back();
    for (const std::string& part : parts) {
        const KeySym sym = modifierKeysym(part);
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
        if (!code)
            return false;
        held->push_back(code);
    }
    const KeySym sym = XStringToKeysym(last.c_str());
    *key = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    if (!*key)
        return false;
    if (XkbKeycodeToKeysym(display, *key, 0, 0) != sym &&
        XkbKeycodeToKeysym(display, *key, 0, 1) == sym)
        held->push_back(XKeysymToKeycode(display, XK_Shift_L));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int delayMs = 12;
    int first = 1;
    if (argc > 2 && !std::strcmp(argv[1], "--delay")) {
        delayMs = std::atoi(argv[2]);
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: xkeys [--delay <ms>] <key>...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xkeys: no X display\n");
        return 1;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "xkeys: the X server has no XTEST extension\n");
        return 1;
    }
    for (int i = first; i < argc; ++i) {
        std::vector<KeyCode> held;
        KeyCode key = 0;
        if (!resolve(display, argv[i], &held, &key)) {
            std::fprintf(stderr, "xkeys: no key makes \"%s\"\n", argv[i]);
            return 1;
        }
        // held for half the delay and let go for the other half, as a
        // person types: weston's X11 backend missed an Alt pressed in the
        // same moment as the key it modifies
        const auto half = std::chrono::milliseconds(delayMs / 2);
        for (KeyCode code : held)
            XTestFakeKeyEvent(display, code, True, CurrentTime);
        XSync(display, False);
        if (!held.empty())
            std::this_thread::sleep_for(half);
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(half);
        XTestFakeKeyEvent(display, key, False, CurrentTime);
        for (auto code = held.rbegin(); code != held.rend(); ++code)
            XTestFakeKeyEvent(display, *code, False, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(half);
    }
    XCloseDisplay(display);
    return 0;
}
