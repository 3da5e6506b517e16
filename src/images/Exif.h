// Reads the header segments of a JPEG file up to the start of the scan and
// decodes the frame size, the comment and the EXIF block (camera, capture
// data, orientation, rating, title, keywords, GPS position, thumbnail).
// The input is untrusted: every read is checked against the buffer it uses.
#pragma once

#include "ExifCoordinate.h"
#include "ExifFields.h"
#include "JpegSection.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class QIODevice;

class Exif
{
public:
    static constexpr int MaxSections = 20;

    // With a record given, decoded fields go there and the caller keeps it;
    // otherwise the parser owns a zero-filled record of its own.
    explicit Exif(ExifFields* fields = nullptr);
    ~Exif();
    Exif(const Exif&) = delete;
    Exif& operator=(const Exif&) = delete;

    // Reads from the device's current position; true when the start of the
    // scan was reached with the header segments read.
    bool readSections(QIODevice* device);

    const ExifFields* fields() const { return m_fields; }
    QString title() const { return m_title; }
    QString description() const { return m_description; }
    QStringList keywords() const { return m_keywords; }
    QString latitudeRef() const { return m_latitudeRef; }
    ExifCoordinate latitude() const { return m_latitude; }
    QString longitudeRef() const { return m_longitudeRef; }
    ExifCoordinate longitude() const { return m_longitude; }
    QString lastError() const { return m_lastError; }
    int sectionCount() const { return m_sectionCount; }

    // Whether orientation tags are honoured (the application configuration's
    // EXIF orientation switch; on unless switched off).
    static void setOrientationEnabled(bool enabled);
    static bool orientationEnabled();

private:
    bool parseExifBlock(const unsigned char* section, int length);
    // thumbnailChain: the directory was reached through a next-directory
    // link (the thumbnail directory and whatever follows it); its tags
    // never replace the picture's own fields.
    bool processExifDir(quint64 dirStart, const unsigned char* block, quint64 blockLength, int depth,
                        int parentTag, bool thumbnailChain = false);
    void storeComment(const JpegSection& section);
    double convertValue(const unsigned char* value, quint64 available, int format) const;
    quint16 get16u(const unsigned char* p) const;
    quint32 get32u(const unsigned char* p) const;
    qint32 get32s(const unsigned char* p) const;
    void freeSection(int index);

    QString m_title;
    QString m_description;
    QStringList m_keywords;
    QString m_latitudeRef;
    ExifCoordinate m_latitude;
    QString m_longitudeRef;
    ExifCoordinate m_longitude;
    ExifFields* m_fields = nullptr;
    QString m_lastError;
    int m_exifImageWidth = 0;
    int m_motorolaOrder = 0;
    JpegSection m_sections[MaxSections];
    int m_sectionCount = 0;
    bool m_ownsFields = false;
    // Directories still allowed in the current EXIF block; stops crafted
    // links that would make the walk grow without bound.
    int m_directoryBudget = 0;
    bool m_haveComment = false;
};
