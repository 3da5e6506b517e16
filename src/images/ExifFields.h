// The camera and capture fields decoded from a JPEG header. Texts are
// NUL-terminated 8-bit strings; a value-initialised record is all zeros.
#pragma once

struct ExifFields
{
    char version[5];
    char cameraMake[32];
    char cameraModel[40];
    char dateTime[20];
    char software[100];
    int height;
    int width;
    int orientation;
    int isColor;
    int process;
    int flashUsed;
    float focalLength;
    float exposureTime;
    float apertureFNumber;
    float distance;
    float ccdWidth;
    float exposureBias;
    int whiteBalance;
    int meteringMode;
    int exposureProgram;
    int isoEquivalent;
    int compressionLevel;
    float focalPlaneXResolution;
    float focalPlaneYResolution;
    float focalPlaneUnits;
    float xResolution;
    float yResolution;
    float resolutionUnit;
    float brightness;
    char comments[1000];
    // Points into the EXIF segment's buffer of the parser; null when there is none.
    const unsigned char* thumbnailData;
    unsigned thumbnailSize;
    bool isExif;
    int rating;
};
