/*
 * Turns the layout's font and colour descriptions into Qt objects, loading the font files on the
 * first request for a font.
 */
#include "desktop/window/fonts.h"

#include <QFontDatabase>
#include <QString>

namespace trumbel {

namespace {

constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf",
};

void LoadFontFilesOnce() {
    // The initialiser of a static local runs once, so later calls do not register the files again.
    static const bool loaded = [] {
        for (const char* file : kFontFiles)
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        return true;
    }();
    (void)loaded;
}

} // namespace

QFont FontFor(const FontDescription& wanted) {
    LoadFontFilesOnce();
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleStrategy(QFont::PreferAntialias);
    // Layout heights are negative character heights, so -32 becomes 32 pixels; Qt needs a pixel
    // size above zero.
    font.setPixelSize(-wanted.height);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    return font;
}

QColor QColorOf(NamedColor color) {
    const Rgb rgb = ColorOf(color);
    return QColor(rgb.r, rgb.g, rgb.b);
}

} // namespace trumbel
