// SPDX-License-Identifier: MIT
// Writes the installed program's icons from the window icon's own drawing:
// tesserant.svg and tesserant-SIZE.png for each size given.
//   render_icons OUTPUT_FOLDER SIZE...
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "transformer/shell/pictures.h"

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_icons OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    // The icon has no text, so drawing it into images needs no application
    // object and no display.
    const QString folder = QString::fromLocal8Bit(argv[1]);

    QFile svg(folder + "/tesserant.svg");
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        svg.write(tesserant::shell::programIconSvg().toUtf8()) < 0) {
        std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString path = folder + QStringLiteral("/tesserant-%1.png").arg(size);
        if (size <= 0 || !tesserant::shell::programIconImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
