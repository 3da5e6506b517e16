#pragma once

#include "ETProductGroup.h"

#include <QObject>

class ETProductGroupInfo;

// Makes the record of a product group, with the group's sort weight and no
// key account yet.
class ETProductGroupBuilder : public QObject
{
    Q_OBJECT

public:
    static ETProductGroupBuilder* instance();

    // A new record owned by the caller.
    ETProductGroupInfo* build(ETProductGroup group) const;
    // 50 standard photos, 40 fun products and canvas, 30 books, 20 premium
    // photos and posters, 10 every other value.
    static int sortWeightOf(ETProductGroup group);

private:
    ETProductGroupBuilder() = default;
};
