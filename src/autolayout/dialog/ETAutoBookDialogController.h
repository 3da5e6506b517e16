// The theme-content categories of the assistant's content tab: fills the
// category box with the categories of the theme's contents and filters the
// contents list by the one chosen.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class ETTemplateListModel;
class QComboBox;

class ETAutoBookDialogController : public QObject
{
    Q_OBJECT

public:
    explicit ETAutoBookDialogController(QObject* parent = nullptr);

    // The categories of the theme contents of the current product, sorted
    // by their text.
    static QStringList categories();

    void setTemplateListModel(ETTemplateListModel* model);
    void setComboBox(QComboBox* box);
    QComboBox* comboBox() const { return m_comboBox; }

signals:
    void themeContentCategoryChanged(QString category);

public slots:
    void changeThemeContentCategory(QString text);
    void fillThemeCategoryComboBox();

private:
    QComboBox* m_comboBox = nullptr;
    ETTemplateListModel* m_model = nullptr;
};
