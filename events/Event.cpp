/*
 * Anchors both classes here by defining their virtual destructors out of line.
 */
#include "events/Event.h"

Event::~Event() = default;
EventListener::~EventListener() = default;
