{
 "speeds": {
  "RED": 2,
  "GREEN": 2,
  "BLUE": 2
 },
 "levels": {
  "grid_starting_1": {
   "config": {
    "bestMoves": 2,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    },
    {
     "posX": 6,
     "posY": 6,
     "gridLength": 2,
     "angle": 0,
     "color": "GREEN"
    },
    {
     "posX": 6,
     "posY": 1,
     "gridLength": 2,
     "angle": 1,
     "color": "BLUE"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    },
    {
     "posX": 3,
     "posY": 3,
     "gridLength": 2,
     "angle": 1,
     "color": "GREEN"
    },
    {
     "posX": 1,
     "posY": 6,
     "gridLength": 2,
     "angle": 0,
     "color": "BLUE"
    }
   ],
   "obstacles": []
  }
 }
}