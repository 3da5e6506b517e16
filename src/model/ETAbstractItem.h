// Everything the program lists, puts into the cart or orders: a named,
// numbered object with one change signal. Item containers and cart lines
// derive from it directly, orderable items through ETOrderableItem.
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

class ETAbstractItem : public QObject
{
    Q_OBJECT

public:
    // id -1 takes the next running number of the order image pool (the
    // first number handed out is 1); other ids stay as given. The object
    // name is objectName when one is given, else the visible description.
    ETAbstractItem(const QString& visibleDescription, int id, QObject* parent = nullptr,
                   const char* objectName = nullptr);
    ~ETAbstractItem() override;

    int id() const { return m_id; }
    QString visibleDescription() const { return m_visibleDescription; }

    // Whether the item with this id is this item or lies inside it.
    virtual bool containsItem(int id) = 0;
    // The item's picture at full size, and scaled to fit a size.
    virtual QImage image() = 0;
    virtual QImage image(const QSize& size) = 0;
    // true for picture items only.
    virtual bool isImage();

public slots:
    // Stores a new text and emits itemChanged; the object name stays.
    virtual void setVisibleDescription(const QString& text);

signals:
    void itemChanged(ETAbstractItem* item);

private:
    const int m_id;
    QString m_visibleDescription;
};
