// Opens a photo file for its EXIF data: lets the header parser read it,
// decodes the embedded thumbnail when it is usable and offers the decoded
// fields, among them the capture date.
#pragma once

#include "Exif.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>

class ETExifReader
{
public:
    explicit ETExifReader(const QFileInfo& file);
    ~ETExifReader();
    ETExifReader(const ETExifReader&) = delete;
    ETExifReader& operator=(const ETExifReader&) = delete;

    QImage thumbnail() const { return m_thumbnail; }
    // True when the capture date is valid and the frame header gave a size.
    bool hasValidExif() const;
    QDateTime dateTime() const;

    QString version() const;
    QString cameraMake() const;
    QString cameraModel() const;
    QString software() const;
    int height() const { return fields().height; }
    int width() const { return fields().width; }
    int orientation() const { return fields().orientation; }
    int isColor() const { return fields().isColor; }
    int process() const { return fields().process; }
    int flashUsed() const { return fields().flashUsed; }
    double focalLength() const { return fields().focalLength; }
    double exposureTime() const { return fields().exposureTime; }
    double apertureFNumber() const { return fields().apertureFNumber; }
    double distance() const { return fields().distance; }
    double ccdWidth() const { return fields().ccdWidth; }
    double exposureBias() const { return fields().exposureBias; }
    int whiteBalance() const { return fields().whiteBalance; }
    int meteringMode() const { return fields().meteringMode; }
    int exposureProgram() const { return fields().exposureProgram; }
    int isoEquivalent() const { return fields().isoEquivalent; }
    int compressionLevel() const { return fields().compressionLevel; }
    double focalPlaneXResolution() const { return fields().focalPlaneXResolution; }
    double focalPlaneYResolution() const { return fields().focalPlaneYResolution; }
    double focalPlaneUnits() const { return fields().focalPlaneUnits; }
    double xResolution() const { return fields().xResolution; }
    double yResolution() const { return fields().yResolution; }
    double resolutionUnit() const { return fields().resolutionUnit; }
    double brightness() const { return fields().brightness; }
    // The rating limited to -1 .. 4.
    int rating() const;

    QString title() const { return m_parser.title(); }
    QString description() const { return m_parser.description(); }
    QStringList keywords() const { return m_parser.keywords(); }
    QString latitudeRef() const { return m_parser.latitudeRef(); }
    QString longitudeRef() const { return m_parser.longitudeRef(); }
    ExifCoordinate latitude() const { return m_parser.latitude(); }
    ExifCoordinate longitude() const { return m_parser.longitude(); }

    // The capture-date text "yyyy:MM:dd HH:mm:ss" (one-digit fields allowed)
    // as a local date-time; invalid for any other text or a date that does
    // not exist.
    static QDateTime parseDateTime(const QString& text);

private:
    const ExifFields& fields() const { return *m_parser.fields(); }

    QImage m_thumbnail;
    Exif m_parser;
};
