#pragma once
// The fax layer's image file: text turned into fax pages and back into coded lines for sending.
//
// The file (FaxImage.fmf keeps its old name) is a multi-page TIFF: 1728 pixels a line, 204 x 98 dots
// per inch (normal fax resolution, which every receiver takes), each page coded as T.4 one-dimensional
// Modified Huffman by libtiff's CCITT Group 3 codec, end-of-line codes byte aligned, one strip per
// line. One strip a line lets the sender take the coded lines apart without decoding: it pads each to
// the receiver's minimum scan time and doubles each for a receiver that asked for fine resolution.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

constexpr int kFaxLineWidth = 1728; // pixels of an A4 / letter fax line (215 mm)
constexpr int kFaxPageRows = 1143; // A4 length, 297 mm, at 98 lines per inch

// One page of 1-bit rows, kFaxLineWidth / 8 bytes a row, most significant bit leftmost, 1 = black.
struct FaxBitmap {
    QList<QByteArray> rows;
};

// Renders text lines onto A4 fax pages with a fixed-pitch font: long lines wrap, tabs expand to
// every eighth column, control characters show as blanks, and as many pages follow as the text needs
// (an empty text still gives one blank page).
QList<FaxBitmap> FaxRenderText(const QStringList &lines);

// Codes the pages into the image file. The file is written beside its final name and renamed over it,
// so a reader never sees half an image. Empty on success, else what failed.
QString FaxWriteImage(const QString &path, const QList<FaxBitmap> &pages);

// The coded lines of every page of an image file (each line a byte string beginning with its
// byte-aligned end-of-line code, most significant bit first). Empty pages list and *error set when the
// file is missing or not an image of this layer.
QList<QList<QByteArray>> FaxReadImageLines(const QString &path, QString *error);

// Decodes an image file back to bitmaps (tests and the operator's check of what was sent).
QList<FaxBitmap> FaxReadImageBitmaps(const QString &path, QString *error);

// Reads a text file the way the fax work file is written (8-bit text of the system's code page, lines
// ended by CR LF or LF) and writes its image: 0 on success, else the layer's error code.
int FaxTextFileToImage(const QString &textPath, const QString &imagePath, QString *error);
