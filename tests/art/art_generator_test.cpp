// The generator, run into an empty folder, draws exactly the committed files:
// the same set of files, PNGs equal pixel for pixel, other files byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Output files below `root`, relative to it; the generator's sources are not output.
QStringList ArtFiles(const QString& root) {
    QStringList files;
    QDirIterator it(root, {"*.png", "*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool SamePixels(const QString& a, const QString& b) {
    const QImage left = QImage(a).convertToFormat(QImage::Format_ARGB32);
    const QImage right = QImage(b).convertToFormat(QImage::Format_ARGB32);
    return !left.isNull() && left == right;
}

TEST(ArtGeneratorTest, RedrawsTheCommittedFiles) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess generator;
    generator.start(TRUMBEL_ARTGEN, {out.path()});
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    const QString committed = TRUMBEL_ART_DIR;
    const QStringList files = ArtFiles(out.path());
    ASSERT_EQ(files, ArtFiles(committed)) << "generated and committed file sets differ";
    for (const QString& file : files) {
        const QString fresh = out.filePath(file), kept = committed + "/" + file;
        const bool same =
            file.endsWith(".png") ? SamePixels(fresh, kept) : Bytes(fresh) == Bytes(kept);
        EXPECT_TRUE(same) << file.toStdString() << " drifted: rebuild the 'art' target";
    }
}

} // namespace
