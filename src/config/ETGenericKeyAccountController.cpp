#include "ETGenericKeyAccountController.h"

#include <atomic>

namespace {
std::atomic<int> g_genericMasterNumber{ETGenericKeyAccountController::InitialGenericMasterNumber};
}

int ETGenericKeyAccountController::genericMasterNumber()
{
    return g_genericMasterNumber.load();
}

void ETGenericKeyAccountController::setGenericMasterNumber(int number)
{
    g_genericMasterNumber.store(number);
}
