"""Art, sound and particle generators for the salon game's asset pack."""
