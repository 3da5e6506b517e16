#pragma once

// Four margins of a page in tenths of a millimetre.
struct ETPhotoFunMargins
{
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;

    bool operator==(const ETPhotoFunMargins& other) const = default;
};
