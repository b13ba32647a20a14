#pragma once

namespace content {

// A small scene that shows the frame loop at work until the real start-up scene exists.
void BuildDemoScene();

}  // namespace content
