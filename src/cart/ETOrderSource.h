#pragma once

// One way of ordering: the input source (0 online, 1 on CD) and the delivery
// type (0 collected at a store, 1 by post). The default is a CD handed in at
// a store. Ordered by input source, then delivery type.
struct ETOrderSource
{
    int inputSource = 1;
    int deliveryType = 0;

    bool operator==(const ETOrderSource& other) const
    {
        return inputSource == other.inputSource && deliveryType == other.deliveryType;
    }
    bool operator<(const ETOrderSource& other) const
    {
        return inputSource != other.inputSource ? inputSource < other.inputSource
                                                : deliveryType < other.deliveryType;
    }
};
