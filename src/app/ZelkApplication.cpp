/*
 * Gives the program its own QApplication type, without added behaviour.
 */
#include "ZelkApplication.h"

ZelkApplication::ZelkApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

ZelkApplication::~ZelkApplication() = default;
