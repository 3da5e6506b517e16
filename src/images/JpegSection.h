// One marker segment of a JPEG file as read by the header parser.
#pragma once

struct JpegSection
{
    // Owned buffer of `length` bytes: the two length bytes as read, then the payload.
    unsigned char* data = nullptr;
    int marker = 0;
    // The segment length as read; it counts the two length bytes.
    int length = 0;
};
