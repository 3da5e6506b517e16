#include "ETTextAreaView.h"

ETTextAreaView::~ETTextAreaView() = default;
