#include "ETPhotoFunModel.h"

ETPhotoFunModel::ETPhotoFunModel(const ETProductType& type, QObject* parent)
    : QObject(parent)
    , m_productType(type)
{
}

ETPhotoFunModel::~ETPhotoFunModel() = default;

void ETPhotoFunModel::setUp(const ETProductType& type, const QString& themeName)
{
    m_productType = type;
    m_theme = themeName;
}

int ETPhotoFunModel::numberOfPages(bool, bool) const
{
    return m_pages;
}

bool ETPhotoFunModel::assistantAllowed() const
{
    const int kind = m_productType.productKind();
    return kind == 1 || kind == 2;
}
