/*
 * Holds the out-of-line definition of the listener interface's virtual destructor.
 */
#include "ui/MenuListener.h"

MenuListener::~MenuListener() = default;
