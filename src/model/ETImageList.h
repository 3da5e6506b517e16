// A list of picture pointers that does not own its elements, with the
// operations on many pictures at once: conversions, sorting by name or
// capture time, and the drag-and-drop form (URL lists) of pictures.
#pragma once

#include "ETOrderableItemList.h"

#include <QList>
#include <QMetaType>
#include <QStringList>

class ETImage;
class QMimeData;

class ETImageList : public QList<ETImage*>
{
public:
    ETImageList() = default;
    ETImageList(const QList<ETImage*>& images) : QList<ETImage*>(images) {}
    ETImageList(std::initializer_list<ETImage*> images) : QList<ETImage*>(images) {}
    // The elements that are pictures, in order.
    explicit ETImageList(const ETOrderableItemList& items);
    // The pictures of a drop (fromMimeData).
    explicit ETImageList(const QMimeData* data);

    // Every picture as an orderable item, in order.
    static ETOrderableItemList toItemList(const ETImageList& images);
    // A sorted copy: by capture time (undated pictures last), or by name:
    // folder path first (without regard to case), then the name's text
    // before its last number and that number. Equal keys keep their order.
    static ETImageList sorted(const ETImageList& images, bool byDate);
    // One URL per picture: its online address when it has one, else its
    // current file. The caller owns the result.
    static QMimeData* mimeData(const ETImageList& images);
    // Whether one URL names a server, a local folder or a local file that
    // a loader can read.
    static bool canDecodeMimeData(const QMimeData* data);
    // The registered pictures of a drop: online pictures (downloaded into
    // the private work folder unless the registry knows the address),
    // readable local files, and every readable file below a dropped folder
    // sorted by path. A failed download is left out.
    static ETImageList fromMimeData(const QMimeData* data);

    // The less-than tests of sorted().
    static bool lessByName(ETImage* a, ETImage* b);
    static bool lessByDate(ETImage* a, ETImage* b);
};

Q_DECLARE_METATYPE(ETImageList)
