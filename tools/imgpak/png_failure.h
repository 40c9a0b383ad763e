#pragma once
// How imgpak meets libpng's errors: libpng reports a failure by calling its
// error function, which must not return. Ours keeps the text and jumps back
// to the setjmp() of the call that failed, which then returns false. The
// functions that call setjmp() hold no object with a destructor, so the
// jump skips no clean-up.

#include <png.h>

#include <string>

namespace imgpak {

// The text of libpng's last error, kept where the error function can reach it.
struct PngFailure {
    char text[256] = {};

    std::string message() const { return text; }
};

// The error function to give png_create_*_struct() with a PngFailure as its
// error pointer; it never returns. Warnings are not reported.
[[noreturn]] void keepPngErrorAndJump(png_structp png, png_const_charp text);
void ignorePngWarning(png_structp png, png_const_charp text);

} // namespace imgpak
