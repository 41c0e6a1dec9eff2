# A car placed over another is refused: the step is a script error naming the overlap.
editor car RED 1 2 0
editor car BLUE 1 2 0
