// Placeholder until the class registry lands.
