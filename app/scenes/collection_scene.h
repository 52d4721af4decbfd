#pragma once
// Opens the collection scene on top of the current one, unless a reveal is already playing (it
// then shows what was added to the queue) or on its way.
void LoadCollectionScene();
