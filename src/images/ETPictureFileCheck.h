// Tells whether a JPEG or PNG file stops short of its end: a copy or a
// download cut off leaves a file whose first rows decode while the rest
// comes out grey, which the decoders report as success. So does a JPEG
// whose frame header claims far more pixels than its data can hold (every
// block costs its scan at least a bit). The check walks
// the file's structure (JPEG markers up to the end-of-image marker, PNG
// chunks up to the end chunk) without decoding anything. Files of other
// formats are not judged.
//
// A file is read through in pieces, as the image readers read it, never
// mapped: another program may cut it short while it is read, which then
// only ends the walk. Only a regular file is opened (a FIFO or a device is
// refused without waiting for it), and one beyond MaximumFileBytes is not
// judged: no picture the program can decode is that large, and a sparse
// file of gigabytes would keep the check busy for long.
//
// A JPEG can also be whole in its structure and still be damaged inside:
// bytes overwritten in the middle of its coded data (a bad sector, a
// broken transfer) decode to a grey or garbled band and shifted colours,
// while the decoders report success and only warn about corrupt data.
// hasCorruptData() decodes such a file with the JPEG library (at an eighth
// of its size, so the coded data is read through but few pixels are made)
// and tells whether the library met coded data it could not make sense of.
// That costs about as much as loading the picture: callers on the window's
// thread ask a worker.
#pragma once

#include <QByteArrayView>
#include <QString>

class ETPictureFileCheck
{
public:
    // Files larger than this are not judged.
    static constexpr qint64 MaximumFileBytes = qint64(512) * 1024 * 1024;
    // Files up to this size are read in a moment; the window's thread may
    // check them itself (larger ones it hands to a worker).
    static constexpr qint64 QuickFileBytes = qint64(16) * 1024 * 1024;

    // True for a JPEG or PNG file whose structure ends before its end
    // marker (or is broken on the way) and for a Huffman-coded JPEG too
    // small for its frame's size; false for whole files, files of
    // other formats, files beyond MaximumFileBytes and files that cannot
    // be opened or are no regular files (those are told apart by the
    // loaders).
    static bool isDamaged(const QString& path);
    // The same for the bytes of a file.
    static bool isDamaged(QByteArrayView bytes);

    // True for a JPEG file whose coded data the JPEG library finds corrupt
    // on the way (a bad code, a marker where data should be, data out of
    // step with its restart markers, the data ending early): it decodes
    // with a garbled part. Padding after the last scan, which some cameras
    // write, is no damage. False for files of other formats, files the
    // library cannot read at all (the loaders tell those), files beyond
    // MaximumFileBytes and files that cannot be opened or are no regular
    // files.
    static bool hasCorruptData(const QString& path);
    // The same for the bytes of a file.
    static bool hasCorruptData(QByteArrayView bytes);
};
