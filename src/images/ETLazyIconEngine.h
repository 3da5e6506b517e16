// An icon engine that makes its icon only when it is first drawn: the
// folder tree asks for its folder icon while measuring rows, long before
// (and often without) showing one, and looking the icon up in the desktop
// theme is slow. Sizes are answered without the lookup.
#pragma once

#include <QIcon>
#include <QIconEngine>

#include <functional>

class ETLazyIconEngine : public QIconEngine
{
public:
    using Maker = std::function<QIcon()>;

    explicit ETLazyIconEngine(Maker maker);

    // An icon drawn by a lazy engine: `maker` runs on the first paint.
    static QIcon icon(Maker maker);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

    // Whether the icon has been made (for tests).
    bool isMade() const { return m_made; }

private:
    const QIcon& made();

    Maker m_maker;
    QIcon m_icon;
    bool m_made = false;
};
