// Placeholder until the first server source lands.
