#include "workspace/workspace.h"

#include "tv/collection.h"
#include "tv/dialog.h"

// Built by the application's constructor, in its documented steps.
TWorkspace::TWorkspace() = default;

TWorkspace::~TWorkspace() = default;
