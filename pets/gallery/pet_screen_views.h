#pragma once
// The pet screens' view kinds: the gallery (UIPetGalleryScreen) and a pet's detail screen
// (UIPetDetailView), with the controls and elements their templates must have.

/// Registers both kinds (content check does too).
void RegisterPetScreenViews();
