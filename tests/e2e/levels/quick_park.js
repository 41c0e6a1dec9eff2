{
 "speeds": {
  "RED": 20,
  "GREEN": 2
 },
 "levels": {
  "grid_starting_1": {
   "config": {
    "bestMoves": 1,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 3,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    },
    {
     "posX": 5,
     "posY": 6,
     "gridLength": 2,
     "angle": 0,
     "color": "GREEN"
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
     "posX": 1,
     "posY": 6,
     "gridLength": 2,
     "angle": 0,
     "color": "GREEN"
    }
   ],
   "obstacles": [],
   "solutions": [
    {
     "colorData": "RED",
     "pathData": [
      {
       "x": 90,
       "y": 210
      },
      {
       "x": 150,
       "y": 210
      },
      {
       "x": 210,
       "y": 210
      }
     ],
     "timeData": "1.0"
    },
    {
     "colorData": "GREEN",
     "pathData": [
      {
       "x": 90,
       "y": 390
      },
      {
       "x": 150,
       "y": 390
      },
      {
       "x": 210,
       "y": 390
      },
      {
       "x": 270,
       "y": 390
      },
      {
       "x": 330,
       "y": 390
      }
     ],
     "timeData": "2.0"
    }
   ]
  }
 }
}