#pragma once

#include <QObject>

// A snapshot of the state of one document object (an area, a page, a spread,
// the page list, a whole document), taken before and after an undo command so
// that undo and redo can put the object back exactly. The object it belongs to
// makes it (createMemento) and reads it back (setMemento / restoreMemento);
// the editor's undo commands keep them.
class ETMemento : public QObject
{
    Q_OBJECT

public:
    // Kind flags answered by type().
    enum Kind {
        Base = 1,
        Area = 2,
        Page = 4,
        PageBundle = 8,
        FotoBookModel = 16,
        PageListModel = 32,
        CalendarModel = 64,
        GiftModel = 128,
    };

    ETMemento() = default;
    ~ETMemento() override = default;

    virtual int type() const { return Base; }
    // Whether type() and flag share a set bit.
    virtual bool hasType(int flag) const { return (type() & flag) > 0; }
    virtual bool isAreaMemento() const { return hasType(Area); }
    virtual bool isPageMemento() const { return hasType(Page); }
    virtual bool isPageBundleMemento() const { return hasType(PageBundle); }
    virtual bool isPageListModelMemento() const { return hasType(PageListModel); }
    // Whether other holds the same state.
    virtual bool equals(const ETMemento* other) const;
};
