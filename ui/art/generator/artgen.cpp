// trumbel-artgen: draws the window's pictures and the program's icon into a
// folder (usually art of the source tree, via the "art" build target).
//
//   trumbel-artgen OUTPUT_FOLDER
//
// The pictures come out as 24-bit RGB PNG files at their ordinary size and as
// @2x files drawn at double scale; the icon as a 16-colour palette PNG, at
// the sizes a freedesktop icon theme uses, and as SVG.
#include "art/drawing/canvas.h"
#include "icon.h"
#include "pictures.h"
#include "png4.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>

using namespace trumbel::art;

namespace {

void Save(const QImage& image, const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path, "PNG"))
        throw std::runtime_error("cannot write " + path.toStdString());
}

void SavePictures(const QDir& out) {
    const std::function<QImage(int)> pictures[] = {DrawImage1, DrawImage2, DrawImage3, DrawImage4,
                                                   DrawImage5};
    int number = 1;
    for (const auto& draw : pictures) {
        const QString name = QString("image%1").arg(number++);
        Save(draw(1).convertToFormat(QImage::Format_RGB888), out.filePath(name + ".png"));
        Save(draw(2).convertToFormat(QImage::Format_RGB888), out.filePath(name + "@2x.png"));
    }
}

void SaveBytes(const QByteArray& bytes, const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The window uses the 32-pixel palette icon; desktops pick from the theme sizes.
void SaveIcons(const QDir& out) {
    const QByteArray palette32 = EncodePng4(DrawPaletteIcon(32));
    SaveBytes(palette32, out.filePath("trumbel.png"));
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path =
            out.filePath(QString("icons/hicolor/%1x%1/apps/trumbel.png").arg(size));
        if (size == 32)
            SaveBytes(palette32, path);
        else
            Save(DrawIcon(size).convertToFormat(QImage::Format_RGB888), path);
    }
    SaveBytes(IconSvg().toUtf8(), out.filePath("icons/hicolor/scalable/apps/trumbel.svg"));
}

} // namespace

int main(int argc, char** argv) {
    // Nothing is shown: run without a display unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: trumbel-artgen OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        LoadFonts();
        const QDir out(QString::fromLocal8Bit(argv[1]));
        SavePictures(out);
        SaveIcons(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trumbel-artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
