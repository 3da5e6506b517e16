// Tells whether a JPEG or PNG file stops short of its end: a copy or a
// download cut off leaves a file whose first rows decode while the rest
// comes out grey, which the decoders report as success. The check walks
// the file's structure (JPEG markers up to the end-of-image marker, PNG
// chunks up to the end chunk) without decoding anything. Files of other
// formats are not judged.
#pragma once

#include <QByteArrayView>
#include <QString>

class ETPictureFileCheck
{
public:
    // True for a JPEG or PNG file whose structure ends before its end
    // marker (or is broken on the way); false for whole files, files of
    // other formats and files that cannot be opened (those are told apart
    // by the loaders).
    static bool isDamaged(const QString& path);
    // The same for the bytes of a file.
    static bool isDamaged(QByteArrayView bytes);

private:
    static bool jpegIsDamaged(QByteArrayView bytes);
    static bool pngIsDamaged(QByteArrayView bytes);
};
