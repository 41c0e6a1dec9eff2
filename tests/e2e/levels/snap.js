{
 "speeds": {
  "RED": 2,
  "GREEN": 2,
  "BLUE": 2
 },
 "levels": {
  "grid_starting_1": {
   "config": {
    "bestMoves": 4,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 1,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    },
    {
     "posX": 5,
     "posY": 4,
     "gridLength": 2,
     "angle": 3,
     "color": "BLUE"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 1,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    },
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "BLUE"
    }
   ],
   "obstacles": []
  }
 }
}
