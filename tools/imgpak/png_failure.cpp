/*
 * Copies libpng's error text into the PngFailure set as error pointer, cut to fit its buffer and
 * replaced when null, then jumps back; warnings are dropped.
 */
#include "tools/imgpak/png_failure.h"

#include <cstdio>

namespace imgpak {

void keepPngErrorAndJump(png_structp png, png_const_charp text) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    if (failure != nullptr) {
        std::snprintf(failure->text, sizeof failure->text, "%s", text != nullptr ? text : "unknown error");
    }
    png_longjmp(png, 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

} // namespace imgpak
