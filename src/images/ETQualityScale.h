// How well a picture's pixels suffice for a print size.
#pragma once

enum ETQualityScale {
    ETQualityNoRating = -1, // no information
    ETQualityBad = 0,
    ETQualityAcceptable = 1,
    ETQualityGood = 2,
};
