// Renders the program's icon from its SVG drawing into square PNG pictures, one per size:
//   vexlo-render-icon DRAWING.svg FOLDER SIZE...
// writes FOLDER/SIZExSIZE.png for each size.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    // Exit code 2 marks a usage error (too few arguments or a bad size), and 1 marks a failure to
    // read or write.
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s DRAWING.svg FOLDER SIZE...\n", argv[0]);
        return 2;
    }
    QSvgRenderer drawing(QString::fromLocal8Bit(argv[1]));
    if (!drawing.isValid()) {
        std::fprintf(stderr, "%s: not a drawing that can be read\n", argv[1]);
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    // Makes the folder and any missing parents. It also succeeds if the folder already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "%s: cannot be made\n", argv[2]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        bool number = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&number);
        // Accepts sizes from 1 to 4096. On a bad size it stops, but pictures already written for
        // earlier sizes stay.
        if (!number || size <= 0 || size > 4096) {
            std::fprintf(stderr, "%s: not a size\n", argv[i]);
            return 2;
        }
        QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
        // Starts from a transparent picture, so whatever the drawing leaves empty stays
        // see-through.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        drawing.render(&painter);
        painter.end();
        // For example, a size of 48 gives 48x48.png.
        const QString file = folder.filePath(QStringLiteral("%1x%1.png").arg(size));
        if (!picture.save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot be written\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
