#pragma once

#include "ETProductType.h"

#include <QFileInfo>

class ETPhotoFunModel;

// Makes document models: empty ones for a new product, and models read from
// a project file.
class ETPhotoFunModelFactory
{
public:
    // Highest project-file version this program reads.
    static constexpr int ProjectFileVersion = 1;

    static ETPhotoFunModelFactory* instance();

    // An empty model of the product type (owned by the caller).
    ETPhotoFunModel* createEmptyModel(const ETProductType& type);
    // The model of a project file (owned by the caller); null when the file
    // cannot be read by this version.
    ETPhotoFunModel* createModel(const ETProductType& type, const QFileInfo& file);

private:
    ETPhotoFunModelFactory() = default;
};
