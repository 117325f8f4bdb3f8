// Icons decoded through Qt: pictures of both kinds an icon holds (PNG and bitmap), and every
// icon of the installed Wine's own shell32.dll, counted against an independent reader.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <optional>

#include "SolidPng.h"
#include "core/icons/IconResources.h"
#include "gui/ui/IconDecoder.h"
#include "platform/Platform.h"
#include "support/IconImages.h"

namespace vexlo::gui {
namespace {

using test::IconGroupSpec;
using test::IconPicture;

// A 32-bit bitmap picture as icons hold it: the header with the doubled height, the colours
// bottom-up, then the transparency mask.
std::string Bitmap(int size, QRgb colour) {
    // 40-byte header: its own size at 0, width at 4, height at 8 doubled to cover colours and
    // mask, one plane at 12, 32 bits per pixel at 14; all other fields stay zero.
    std::string bytes(40, '\0');
    test::Put32(bytes, 0, 40);
    test::Put32(bytes, 4, static_cast<std::uint32_t>(size));
    test::Put32(bytes, 8, static_cast<std::uint32_t>(2 * size));
    test::Put16(bytes, 12, 1);
    test::Put16(bytes, 14, 32);
    // Each pixel is written blue, green, red, then an opaque alpha byte. Every pixel has the same
    // colour, so the bottom-up row order cannot change what a test reads.
    for (int i = 0; i < size * size; ++i) {
        bytes.push_back(static_cast<char>(qBlue(colour)));
        bytes.push_back(static_cast<char>(qGreen(colour)));
        bytes.push_back(static_cast<char>(qRed(colour)));
        bytes.push_back(static_cast<char>(0xFF));
    }
    // Mask rows hold one bit per pixel, padded to whole 32-bit words: for size 16, (16+31)/32 = 1
    // word = 4 bytes, so 16 rows add 64 bytes. All of them are zero.
    const int maskRow = ((size + 31) / 32) * 4;
    bytes.append(static_cast<std::size_t>(maskRow * size), '\0');
    return bytes;
}

// The third picture's bytes are neither a bitmap nor a PNG. Only the first two images must come
// back, in their original order.
TEST(IconDecoding, BitmapAndPngPicturesOfAGroupDecode) {
    const std::string ico =
        test::BuildIco({IconPicture{16, 16, 32, Bitmap(16, qRgb(255, 0, 0))},
                        IconPicture{256, 256, 32, test::SolidPng(QColor(0, 0, 255), 256)},
                        IconPicture{32, 32, 32, "damaged"}});
    const std::vector<QImage> images = ImagesOfIco(ico);
    ASSERT_EQ(images.size(), 2u);  // the damaged one costs only itself
    EXPECT_EQ(images[0].size(), QSize(16, 16));
    EXPECT_EQ(images[0].pixelColor(3, 3), QColor(255, 0, 0));
    EXPECT_EQ(images[1].size(), QSize(256, 256));
    EXPECT_EQ(images[1].pixelColor(100, 100), QColor(0, 0, 255));
}

// The library holds groups with ids 5 and 9. Index 0 takes the first group by position, and -9
// takes the group whose id is 9. Index 2 is past both groups, so it fails and sets the error. A
// picture file counts as its own single icon, so index 1 gives nothing.
TEST(IconDecoding, IconsAreFoundByNumberOrIdAndPictureFilesAsThemselves) {
    const std::string folder = ::testing::TempDir();
    const auto files = CreateHostFileSystem();
    const std::string library = folder + "/icons-decoding.dll";
    const std::string png = folder + "/icons-decoding.png";
    std::string error;
    ASSERT_TRUE(files->replaceFile(
        library,
        test::BuildPe(
            {IconGroupSpec{5, "", {IconPicture{16, 16, 32, test::SolidPng(QColor(0, 255, 0), 16)}}},
             IconGroupSpec{9, "", {IconPicture{16, 16, 32, Bitmap(16, qRgb(9, 9, 9))}}}})
            .bytes,
        &error))
        << error;
    ASSERT_TRUE(files->replaceFile(png, test::SolidPng(QColor(1, 2, 3), 8), &error)) << error;
    EXPECT_EQ(LoadIconImages(*files, library, 0).at(0).pixelColor(1, 1), QColor(0, 255, 0));
    EXPECT_EQ(LoadIconImages(*files, library, -9).at(0).pixelColor(1, 1), QColor(9, 9, 9));
    EXPECT_TRUE(LoadIconImages(*files, library, 2, &error).empty());
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(LoadIconImages(*files, png, 0).at(0).pixelColor(1, 1), QColor(1, 2, 3));
    EXPECT_TRUE(LoadIconImages(*files, png, 1).empty());
    EXPECT_TRUE(LoadIconImages(*files, folder + "/none.dll", 0).empty());
}

// Wine's own programs and libraries, as its package installs them.
std::vector<std::string> WineLibraries(const QString& name) {
    // A failed or non-zero dpkg run gives an empty list, which the caller reports as Wine not
    // being installed.
    QProcess dpkg;
    dpkg.start(QStringLiteral("dpkg"), {QStringLiteral("-L"), QStringLiteral("libwine")});
    std::vector<std::string> found;
    if (!dpkg.waitForFinished(60000) || dpkg.exitCode() != 0) {
        return found;
    }
    for (const QString& line : QString::fromLocal8Bit(dpkg.readAllStandardOutput()).split('\n')) {
        // Only paths inside a folder whose name ends in -windows are kept. There can be one for
        // each architecture the package installs.
        if (line.endsWith("-windows/" + name)) {
            found.push_back(line.toStdString());
        }
    }
    return found;
}

// The icon groups `wrestool` of icoutils lists; nothing when it cannot run.
std::optional<std::size_t> WrestoolGroupCount(const std::string& path) {
    QProcess wrestool;
    // Type 14 is the icon group resource type of PE files. Each group is counted as one output
    // line that carries that type option.
    wrestool.start(
        QStringLiteral("wrestool"),
        {QStringLiteral("--list"), QStringLiteral("--type=14"), QString::fromStdString(path)});
    // A crash, timeout or non-zero exit gives nullopt rather than a count, which the test turns
    // into a failed assertion.
    if (!wrestool.waitForFinished(60000) || wrestool.exitStatus() != QProcess::NormalExit ||
        wrestool.exitCode() != 0) {
        return std::nullopt;
    }
    std::size_t count = 0;
    for (const QByteArray& line : wrestool.readAllStandardOutput().split('\n')) {
        count += line.contains("--type=14") ? 1u : 0u;
    }
    return count;
}

// Skipped when icoutils or Wine is absent. For each shell32.dll, the group count must match
// wrestool's and be more than 10. Each group, extracted as an ico, must then decode into one
// non-null image for every picture it lists.
TEST(IconDecoding, EveryIconOfWinesShell32Decodes) {
    if (QStandardPaths::findExecutable(QStringLiteral("wrestool")).isEmpty()) {
        GTEST_SKIP() << "wrestool (icoutils) is not installed";
    }
    const std::vector<std::string> libraries = WineLibraries(QStringLiteral("shell32.dll"));
    if (libraries.empty()) {
        GTEST_SKIP() << "Wine is not installed (dpkg -L libwine names no shell32.dll)";
    }
    const auto files = CreateHostFileSystem();
    for (const std::string& path : libraries) {
        SCOPED_TRACE(path);
        const std::optional<std::size_t> expected = WrestoolGroupCount(path);
        ASSERT_TRUE(expected.has_value());
        FileByteSource source(*files, path);
        IconResources icons;
        std::string error;
        ASSERT_TRUE(icons.open(source, &error)) << error;
        EXPECT_EQ(icons.kind(), IconFileKind::Pe);
        EXPECT_EQ(icons.groups().size(), *expected);
        EXPECT_GT(icons.groups().size(), 10u);
        for (std::size_t group = 0; group < icons.groups().size(); ++group) {
            SCOPED_TRACE(group);
            std::string ico;
            ASSERT_TRUE(icons.extract(group, ico, &error)) << error;
            const std::vector<QImage> images = ImagesOfIco(ico);
            EXPECT_EQ(images.size(), icons.groups()[group].images.size());
            for (const QImage& image : images) {
                EXPECT_FALSE(image.isNull());
            }
        }
    }
}

}  // namespace
}  // namespace vexlo::gui

// An offscreen platform is used unless one was chosen in the environment. A QGuiApplication is
// created before any test runs, so the tests decode images with a Qt application in place.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
