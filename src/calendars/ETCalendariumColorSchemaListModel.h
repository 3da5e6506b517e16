#pragma once

#include "ETCalendariumColorSchema.h"

#include <QAbstractListModel>
#include <QColor>

#include <memory>
#include <vector>

// The colour schemas of "calendar_schema.xml", in the order of their first
// appearance in the file, read once on first use and kept for the whole run.
// As an item model it offers the schemas by name and draws each as a swatch
// of its weekday colours.
class ETCalendariumColorSchemaListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The one list, created and loaded by the first caller of any thread.
    static ETCalendariumColorSchemaListModel* instance();
    ~ETCalendariumColorSchemaListModel() override;

    // The first schema of exactly that (translated) name, or null.
    const ETCalendariumColorSchema* schema(const QString& name) const;
    // The row of that schema; -1 when there is none.
    int indexOf(const QString& name) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The name for the display and edit roles, the swatch colours for the
    // background and foreground roles.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The weekday background of the row's schema, or its day-of-week
    // background when the weekday's is transparent.
    QColor swatchBackgroundColor(int row, bool even) const;
    // The weekday text colour; black when it is transparent.
    QColor swatchTextColor(int row, bool even) const;
    // Whether the swatch text would vanish against its background.
    bool swatchTextHidden(int row, bool even) const;

private:
    ETCalendariumColorSchemaListModel();
    void load();

    std::vector<std::unique_ptr<ETCalendariumColorSchema>> mySchemas;
};
