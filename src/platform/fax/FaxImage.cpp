#include "platform/fax/FaxImage.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QSaveFile>

#include <tiffio.h>
#include <unistd.h>

#include <cstdarg>
#include <mutex>

#include "platform/fax/FaxErrors.h"

Q_LOGGING_CATEGORY(lcFaxImage, "mervane.platform.fax.image", QtInfoMsg)

namespace
{
constexpr int kRowBytes = kFaxLineWidth / 8;
// Text is drawn at twice the fax's vertical resolution (near-square 204 x 196 dots per inch, so the
// font keeps its shape) and each pair of rows is then joined into one fax row.
constexpr int kDrawRows = kFaxPageRows * 2;
constexpr int kMarginLeft = 96, kMarginRight = 64, kMarginTop = 96, kMarginBottom = 96;
constexpr int kFontPixels = 26; // about 9.5 point at 196 dots per inch
constexpr int kTabWidth = 8;

void TiffMessage(const char *module, const char *fmt, va_list ap, bool error)
{
    char text[512];
    std::vsnprintf(text, sizeof text, fmt, ap);
    if (error)
        qCWarning(lcFaxImage) << (module ? module : "") << text;
    else
        qCDebug(lcFaxImage) << (module ? module : "") << text;
}

void InstallTiffHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler([](const char *m, const char *f, va_list ap) { TiffMessage(m, f, ap, true); });
        TIFFSetWarningHandler([](const char *m, const char *f, va_list ap) { TiffMessage(m, f, ap, false); });
    });
}

QString PrintableLine(const QString &line)
{
    QString out;
    for (const QChar ch : line) {
        if (ch == u'\t') {
            do
                out += u' ';
            while (out.size() % kTabWidth);
        } else {
            out += ch.isPrint() ? ch : QChar(u' ');
        }
    }
    return out;
}

// Greedy wrap at the drawable width; a fixed-pitch font makes this a column count, but characters
// from a fallback font may be wider, so widths are measured.
QStringList WrapLine(const QString &line, const QFontMetrics &fm, int width)
{
    QStringList parts;
    QString current;
    int used = 0;
    for (const QChar ch : line) {
        const int w = fm.horizontalAdvance(ch);
        if (used + w > width && !current.isEmpty()) {
            parts << current;
            current.clear();
            used = 0;
        }
        current += ch;
        used += w;
    }
    parts << current;
    return parts;
}

FaxBitmap ToFaxRows(const QImage &drawn)
{
    FaxBitmap page;
    page.rows.reserve(kFaxPageRows);
    for (int r = 0; r < kFaxPageRows; ++r) {
        QByteArray row(kRowBytes, '\0');
        const uchar *a = drawn.constScanLine(2 * r);
        const uchar *b = drawn.constScanLine(2 * r + 1);
        for (int x = 0; x < kFaxLineWidth; ++x)
            // Either drawn row black makes the fax row black: thin horizontal strokes survive.
            if (a[x] < 128 || b[x] < 128)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        page.rows << row;
    }
    return page;
}

void SetPageTags(TIFF *tif, int pageIndex, int pageCount)
{
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kFaxLineWidth);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kFaxPageRows);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, GROUP3OPT_FILLBITS);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, 204.0);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, 98.0);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif, TIFFTAG_PAGENUMBER, pageIndex, pageCount);
    TIFFSetField(tif, TIFFTAG_SOFTWARE, "Ovelin fax layer");
}

// Opens an image of this layer for reading; null and *error set when it is not one.
TIFF *OpenLayerImage(const QString &path, QString *error)
{
    InstallTiffHandlers();
    if (!QFile::exists(path)) {
        *error = QStringLiteral("Fax image file not found: %1").arg(path);
        return nullptr;
    }
    TIFF *tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!tif) {
        *error = QStringLiteral("Fax image file is not readable: %1").arg(path);
        return nullptr;
    }
    return tif;
}

bool IsLayerPage(TIFF *tif)
{
    uint32_t width = 0, rowsPerStrip = 0;
    uint16_t compression = 0, bits = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    return width == kFaxLineWidth && rowsPerStrip == 1 && compression == COMPRESSION_CCITTFAX3 && bits == 1;
}
} // namespace

QList<FaxBitmap> FaxRenderText(const QStringList &lines)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(kFontPixels);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics fm(font);
    const int width = kFaxLineWidth - kMarginLeft - kMarginRight;
    const int lineHeight = fm.lineSpacing();
    const int perPage = qMax(1, (kDrawRows - kMarginTop - kMarginBottom) / lineHeight);

    QStringList wrapped;
    for (const QString &line : lines)
        wrapped << WrapLine(PrintableLine(line), fm, width);

    QList<FaxBitmap> pages;
    for (qsizetype first = 0; first < wrapped.size() || pages.isEmpty(); first += perPage) {
        QImage drawn(kFaxLineWidth, kDrawRows, QImage::Format_Grayscale8);
        drawn.fill(255);
        QPainter p(&drawn);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font);
        p.setPen(Qt::black);
        for (qsizetype i = first; i < wrapped.size() && i < first + perPage; ++i)
            p.drawText(kMarginLeft, kMarginTop + int(i - first) * lineHeight + fm.ascent(), wrapped[i]);
        p.end();
        pages << ToFaxRows(drawn);
    }
    return pages;
}

QString FaxWriteImage(const QString &path, const QList<FaxBitmap> &pages)
{
    InstallTiffHandlers();
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot create %1: %2").arg(path, out.errorString());
    // libtiff closes the descriptor it is given; the save file keeps its own.
    TIFF *tif = TIFFFdOpen(::dup(out.handle()), QFile::encodeName(path).constData(), "w");
    if (!tif)
        return QStringLiteral("Cannot write the fax image %1").arg(path);
    bool ok = true;
    for (int p = 0; p < pages.size() && ok; ++p) {
        SetPageTags(tif, p, int(pages.size()));
        for (int r = 0; r < kFaxPageRows && ok; ++r) {
            QByteArray row = pages[p].rows.value(r, QByteArray(kRowBytes, '\0'));
            row.resize(kRowBytes, '\0');
            ok = TIFFWriteScanline(tif, row.data(), uint32_t(r), 0) == 1;
        }
        ok = ok && TIFFWriteDirectory(tif) == 1;
    }
    TIFFClose(tif);
    if (!ok) {
        out.cancelWriting();
        return QStringLiteral("Cannot write the fax image %1").arg(path);
    }
    if (!out.commit())
        return QStringLiteral("Cannot write %1: %2").arg(path, out.errorString());
    return QString();
}

QList<QList<QByteArray>> FaxReadImageLines(const QString &path, QString *error)
{
    QList<QList<QByteArray>> pages;
    TIFF *tif = OpenLayerImage(path, error);
    if (!tif)
        return pages;
    do {
        if (!IsLayerPage(tif)) {
            *error = QStringLiteral("%1 is not a fax image of this program").arg(path);
            pages.clear();
            break;
        }
        QList<QByteArray> lines;
        const tstrip_t strips = TIFFNumberOfStrips(tif);
        for (tstrip_t s = 0; s < strips; ++s) {
            const tmsize_t size = TIFFRawStripSize(tif, s);
            QByteArray line(qMax<tmsize_t>(size, 0), '\0');
            if (size <= 0 || TIFFReadRawStrip(tif, s, line.data(), size) != size) {
                *error = QStringLiteral("%1: page %2 is damaged").arg(path).arg(pages.size() + 1);
                TIFFClose(tif);
                return {};
            }
            lines << line;
        }
        pages << lines;
    } while (TIFFReadDirectory(tif));
    TIFFClose(tif);
    return pages;
}

QList<FaxBitmap> FaxReadImageBitmaps(const QString &path, QString *error)
{
    QList<FaxBitmap> pages;
    TIFF *tif = OpenLayerImage(path, error);
    if (!tif)
        return pages;
    do {
        uint32_t width = 0, height = 0;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
        if (width != kFaxLineWidth) {
            *error = QStringLiteral("%1 is not a fax image of this program").arg(path);
            pages.clear();
            break;
        }
        FaxBitmap page;
        for (uint32_t r = 0; r < height; ++r) {
            QByteArray row(kRowBytes, '\0');
            if (TIFFReadScanline(tif, row.data(), r, 0) != 1) {
                *error = QStringLiteral("%1: page %2 does not decode").arg(path).arg(pages.size() + 1);
                TIFFClose(tif);
                return {};
            }
            page.rows << row;
        }
        pages << page;
    } while (TIFFReadDirectory(tif));
    TIFFClose(tif);
    return pages;
}

int FaxTextFileToImage(const QString &textPath, const QString &imagePath, QString *error)
{
    QFile in(textPath);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read %1: %2").arg(textPath, in.errorString());
        return faxTextUnreadable;
    }
    QString text = QString::fromLocal8Bit(in.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    // The file's last line ends like the others; that end opens no further line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    *error = FaxWriteImage(imagePath, FaxRenderText(lines));
    return error->isEmpty() ? faxNoError : faxImageWriteFailed;
}
