#pragma once

#include "ETProductType.h"

#include <QFileInfo>
#include <QObject>
#include <QString>

// A photo product being edited: its product type, theme, project file and
// pages.
class ETPhotoFunModel : public QObject
{
    Q_OBJECT

public:
    explicit ETPhotoFunModel(const ETProductType& type, QObject* parent = nullptr);
    ~ETPhotoFunModel() override;

    // Sets product type and theme (by name) of a new model.
    void setUp(const ETProductType& type, const QString& themeName);

    ETProductType productType() const { return m_productType; }
    QString theme() const { return m_theme; }
    virtual QFileInfo fileInfo() const { return m_fileInfo; }
    virtual void setFileInfo(const QFileInfo& file) { m_fileInfo = file; }
    // The page count; 0 or less means an unusable model.
    int numberOfPages(bool withCover = true, bool withEmpty = true) const;
    void setNumberOfPages(int pages) { m_pages = pages; }
    int startSpread() const { return m_startSpread; }
    // "qpt" for the book, calendar and gift models alike.
    virtual QString projectFileSuffix() const { return QStringLiteral("qpt"); }
    // Whether an assistant may run on the model: photo books and calendars.
    virtual bool assistantAllowed() const;

private:
    ETProductType m_productType;
    QString m_theme;
    QFileInfo m_fileInfo;
    int m_pages = 0;
    int m_startSpread = 0;
};
