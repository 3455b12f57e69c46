/*
 * Checks the icon and tick picture files themselves with Qt's image classes, without building any
 * window.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QImageReader>

// The window icon and the open-position tick are loaded from the IMG folder beside the program.
namespace {

QString pictureFile(const char *name)
{
    // A non-empty VELMORA_DATA_DIR takes precedence; otherwise the files are looked up beside the
    // test executable.
    const QString fromEnvironment = qEnvironmentVariable("VELMORA_DATA_DIR");
    const QString folder = fromEnvironment.isEmpty() ? QCoreApplication::applicationDirPath() : fromEnvironment;
    return QDir(folder).filePath(QStringLiteral("IMG/") + QLatin1String(name));
}

} // namespace

TEST(Pictures, WindowIconHoldsBothSizesWithTransparentCorners)
{
    QImageReader reader(pictureFile("kw.ico"));
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    // The icon must hold exactly two images, each square, with a transparent corner and an opaque
    // middle.
    EXPECT_EQ(reader.imageCount(), 2);

    QList<int> widths;
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.width(), image.height());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
        widths << image.width();
    }
    // The widths are sorted because the order of the images inside the icon file is not fixed.
    std::sort(widths.begin(), widths.end());
    EXPECT_EQ(widths, QList<int>({16, 32}));
    EXPECT_FALSE(QIcon(pictureFile("kw.ico")).isNull());
}

TEST(Pictures, TickIsASmallGreenMarkOnATransparentGround)
{
    const QImage tick(pictureFile("tick.gif"));
    ASSERT_FALSE(tick.isNull());
    EXPECT_EQ(tick.size(), QSize(13, 13));
    EXPECT_TRUE(tick.hasAlphaChannel());
    EXPECT_EQ(qAlpha(tick.pixel(0, 0)), 0);

    // This counts fully opaque pixels whose green channel is greater than both red and blue. More
    // than 15 of the 169 pixels must qualify.
    int green = 0;
    for (int y = 0; y < tick.height(); ++y) {
        for (int x = 0; x < tick.width(); ++x) {
            const QRgb pixel = tick.pixel(x, y);
            if (qAlpha(pixel) == 255 && qGreen(pixel) > qRed(pixel) && qGreen(pixel) > qBlue(pixel))
                ++green;
        }
    }
    EXPECT_GT(green, 15);
}
