#pragma once
// The view kinds of the missions and the booster, for templates to name.
void RegisterProgressionViews();
