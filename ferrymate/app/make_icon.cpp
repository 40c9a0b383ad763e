// make_icon: writes Ferrymate's icon as PNG files, one per size, for the
// desktop's icon theme. Run by the build; not installed.
//   make_icon OUTPUT_FOLDER SIZE...   writes OUTPUT_FOLDER/SIZExSIZE.png

#include "ferrymate/window/pictures.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: make_icon OUTPUT_FOLDER SIZE...\n", stderr);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString file = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/%1x%1.png").arg(size);
        if (size <= 0 || !pf::programIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
