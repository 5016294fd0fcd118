#include "desktop/window/fonts.h"

#include <QFontDatabase>
#include <QString>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace trumbel {

namespace {

constexpr const char* kFamily = "Liberation Sans";

constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf",
};

// The files fontconfig itself gives the family, as the system set lists
// them; reading the list initialises fontconfig as the toolkit would at its
// first font.
std::vector<std::string_view> FilesOfFamily() {
    std::vector<std::string_view> files;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file);
        const std::string_view name(file ? reinterpret_cast<const char*>(file) : "");
        // Kept as the constant path, or as an empty name for any other
        // file: the list goes before the names are compared.
        const auto known = std::find(std::begin(kFontFiles), std::end(kFontFiles), name);
        files.push_back(known == std::end(kFontFiles) ? std::string_view() : *known);
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return files;
}

// Whether the family's name already resolves to these very files and to no
// others: adding them once more (the toolkit reads and scans every file)
// would change nothing drawn.
bool FamilyIsTheseFiles() {
    std::vector<std::string_view> files = FilesOfFamily();
    std::sort(files.begin(), files.end());
    std::vector<std::string_view> wanted(std::begin(kFontFiles), std::end(kFontFiles));
    std::sort(wanted.begin(), wanted.end());
    return files == wanted;
}

void LoadFontFilesOnce() {
    static const bool loaded = [] {
        if (FamilyIsTheseFiles())
            return true;
        for (const char* file : kFontFiles)
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        return true;
    }();
    (void)loaded;
}

} // namespace

QFont FontFor(const FontDescription& wanted) {
    LoadFontFilesOnce();
    QFont font(QString::fromLatin1(kFamily));
    font.setStyleStrategy(QFont::PreferAntialias);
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
