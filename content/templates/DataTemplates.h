#pragma once

namespace content {

// Registers the templates of the data services ("_AssetManager"). Safe to call more than once.
void RegisterDataTemplates();

}  // namespace content
