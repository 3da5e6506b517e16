#pragma once

#include <QFileInfo>

class ETPhotoFunModel;

// The reader of "txt" files: such a file holds no project, so it loads nothing.
class ETItemFotoBookLoaderTXT
{
public:
    static ETItemFotoBookLoaderTXT* instance();

    ETItemFotoBookLoaderTXT(const ETItemFotoBookLoaderTXT&) = delete;
    ETItemFotoBookLoaderTXT& operator=(const ETItemFotoBookLoaderTXT&) = delete;

    // Always false.
    bool loadFotoBook(const QFileInfo& file, ETPhotoFunModel* model);

private:
    ETItemFotoBookLoaderTXT() = default;
};
